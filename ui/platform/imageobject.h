// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/image.h"

#include <QImage>

#include <span>

namespace klanglupe::platform {

// The image object a picture control shows, made once from a decoded image, whose pixels it
// takes over rather than copies.
class ImageObject {
public:
    // structureRows: the rows that show the image's vertical structure (lines, solid runs and
    // faces, no text), by which it is enlarged crisp at a device pixel ratio that is not whole;
    // without them it is enlarged as any image is. They must outlive the object.
    explicit ImageObject(Image image, std::span<const int> structureRows = {});
    ImageObject(const ImageObject&) = delete;
    ImageObject& operator=(const ImageObject&) = delete;

    [[nodiscard]] bool isEmpty() const { return image_.isNull(); }
    // Null when the decoded image was empty.
    [[nodiscard]] const QImage& qImage() const { return image_; }
    [[nodiscard]] std::span<const int> structureRows() const { return structureRows_; }

private:
    QImage image_;
    std::span<const int> structureRows_;
};

} // namespace klanglupe::platform
