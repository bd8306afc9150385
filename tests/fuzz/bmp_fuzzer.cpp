// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes go to the picture loader, which must give either the empty image or
// a consistent one, and never read outside the input.
#include "keyboard/keyboardpicture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const klanglupe::Image image = klanglupe::loadKeyboardPicture({data, size});
    if (!image.isEmpty() && (image.width <= 0 || image.height <= 0 || image.bitsPerPixel != 32 ||
                             image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                        static_cast<std::size_t>(image.height))) {
        __builtin_trap();
    }
    return 0;
}
