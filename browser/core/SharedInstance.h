#pragma once

// The one instance of a controller class that the session installed while it lives. The
// system's shared-instance accessors (sharedTableControllerInstance …) return it; nullptr
// while none is installed.

template <typename Controller> class SharedInstance {
public:
    static Controller* get() { return instance_; }
    static void install(Controller* controller) { instance_ = controller; }

private:
    static inline Controller* instance_ = nullptr;
};
