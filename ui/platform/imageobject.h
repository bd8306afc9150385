#pragma once

#include "keyboard/image.h"

#include <QImage>

namespace klanglupe::platform {

// The image object a picture control shows, made once from a decoded image, whose pixels it
// takes over rather than copies.
class ImageObject {
public:
    explicit ImageObject(Image image);
    ImageObject(const ImageObject&) = delete;
    ImageObject& operator=(const ImageObject&) = delete;

    [[nodiscard]] bool isEmpty() const { return image_.isNull(); }
    // Null when the decoded image was empty.
    [[nodiscard]] const QImage& qImage() const { return image_; }

private:
    QImage image_;
};

} // namespace klanglupe::platform
