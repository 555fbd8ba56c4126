// The kind of device the build is for. This build is the Android one.
#pragma once

namespace framework {

enum class MyDeviceType : int {
    EditorBuild = 0,
    Ipod = 1,
    Iphone = 2,
    Ipad = 3,
    Android = 4,
    WindowsPhone = 5,
    Blackberry = 6,
    Flash = 7,
    WebBuild = 8,
    PC = 9,
    Unknown = 10,
};

class DeviceModelInfo {
  public:
    static constexpr MyDeviceType GetCurrentDeviceType() { return MyDeviceType::Android; }
    static constexpr bool getIsIosDevice() { return false; }
    static constexpr bool getIsIphone5() { return false; }
};

}  // namespace framework
