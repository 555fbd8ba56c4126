/*
 * Derives a screen size in pixels and a camera size from the chosen device and orientation, at
 * start and again on each update, so a change to either setting takes effect while running. The
 * same pass scales the object from its texture's size, which depends on neither setting. The
 * camera size is stored in a field here and not applied to a camera.
 */
#include "framework/ResizeObject.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "framework/QuadTextureSize.h"

namespace framework {

namespace {

// One unit of the world is 32 texture pixels, and a camera shows twice its size in height.
constexpr float kPixelsPerUnit = 32;

const char* DeviceName(ResizeObject::DeviceType device) {
    switch (device) {
        case ResizeObject::DeviceType::Ipod:
            return "Ipod";
        case ResizeObject::DeviceType::Iphone5:
            return "Iphone5";
        case ResizeObject::DeviceType::Ipad:
            return "Ipad";
    }
    return "";
}

engine::Vec2 DeviceScreen(ResizeObject::DeviceType device) {
    switch (device) {
        case ResizeObject::DeviceType::Ipod:
            return {960, 640};
        case ResizeObject::DeviceType::Iphone5:
            return {1136, 640};
        case ResizeObject::DeviceType::Ipad:
            return {1024, 768};
    }
    return {1024, 768};
}

}  // namespace

void ResizeObject::resize() {
    CorrectTheImage = false;
    if (const std::string device = DeviceName(ImageMadeForDevice); device != loggedDevice_) {
        GetRuntime().GetLog().Info(device);
        loggedDevice_ = device;
    }
    _screenPixelSize = DeviceScreen(ImageMadeForDevice);
    CurrentDeviceMode = isPortraitMode ? "Portrait" : "Landscape";
    if (isPortraitMode)
        std::swap(_screenPixelSize.x, _screenPixelSize.y);
    // Half the screen's height in world units: an Ipad in landscape gives 768 / 64 = 12, and in
    // portrait, after the swap above, 1024 / 64 = 16.
    _cameraSize = _screenPixelSize.y / (2 * kPixelsPerUnit);
    if (const auto size = QuadTextureSize(Object())) {
        engine::Transform& transform = GetTransform();
        transform.SetLocalScale(
            {size->x / kPixelsPerUnit, size->y / kPixelsPerUnit, transform.LocalScale().z});
    }
}

}  // namespace framework
