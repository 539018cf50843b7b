/*
 * Finds an image by its bare name among the resources, asking for the file on every call.
 */
#include "screens/common/ScreenImage.h"

#include "platform/Files.h"

namespace screens {

graphics::Image screenImage(const std::string& name)
{
    const auto path = platform::Files::resourcesDirectory() / "images" / (name + ".png");
    return graphics::Image::fromFile(path.string()).value_or(graphics::Image {});
}

}  // namespace screens
