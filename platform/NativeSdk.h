#pragma once
#include <memory>
#include <string>
#include <string_view>

class SdkMessageQueue;

// The native advertising and attribution SDK as the game sees it: the calls
// on its logic object, the host activity's EU query, and the messages it
// sends back to scene objects (see SdkMessageQueue). Everything is called on
// the main thread.
//
// An Android build puts a JNI bridge behind this interface and the game does
// not change:
//   aa()            -> static `aa(Activity)` of the SDK class (class name from the
//                      build settings) called with the current activity; the
//                      returned jobject is wrapped once per call
//   cc/cf/hh        -> `void cc(String)` etc. on that jobject (CallVoidMethod)
//   showConsent/ii/jj -> `void showConsent()` / `void ii()` / `void jj()`
//   kk              -> `boolean kk()` (CallBooleanMethod)
//   de              -> `String de()` (CallObjectMethod, null read as "")
//   isEU            -> `String isEU()` on the activity itself, not the logic object
//   messages        -> the SDK's native callback (object name, method, text) posts
//                      into SdkMessageQueue::main() from whatever thread it runs on;
//                      the game delivers them between frames on the main thread
//   onFrame         -> nothing: a native SDK keeps its own time
class NativeSdk {
public:
    virtual ~NativeSdk() = default;

    // A rewarded video request: {"adType":2,"adPlace":N}.
    virtual void cc(const std::string& adRequestJson) = 0;
    // A reward dialog opened: {"name":DialogName}.
    virtual void cf(const std::string& sceneJson) = 0;
    // An attribution event, passed through as the caller built it.
    virtual void hh(const std::string& eventText) = 0;
    virtual void showConsent() = 0;
    // The app was paused / regained focus.
    virtual void ii() = 0;
    virtual void jj() = 0;
    // True while the SDK runs in test mode.
    virtual bool kk() = 0;
    // A stable device identifier; may be empty.
    virtual std::string de() = 0;
    // The activity's answer: "0" outside the European Union, anything else inside.
    virtual std::string isEU() = 0;

    // Called once per frame with real seconds, for SDKs the frame loop drives.
    virtual void onFrame(double /*unscaledSeconds*/) {}

    // The SDK accessor: the logic object, or null when no SDK is installed.
    static NativeSdk* aa();
    // Installs the SDK for the process (null removes it).
    static void install(std::shared_ptr<NativeSdk> sdk);
};
