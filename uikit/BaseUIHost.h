#pragma once

// What a modal dialog asks of the game screen around it: while one is up the
// tutorial hand hides and the factory floor ignores touches. The screen
// manager serves it while it exists; with no host, dialogs change nothing.
class BaseUIHost {
public:
    virtual ~BaseUIHost() = default;
    virtual void dialogShown() = 0;
    virtual void dialogHidden() = 0;

    static BaseUIHost* get() { return host_; }
    static void set(BaseUIHost* host) { host_ = host; }

private:
    inline static BaseUIHost* host_ = nullptr;
};
