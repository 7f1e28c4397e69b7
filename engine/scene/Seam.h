#pragma once
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// Where a caller reaches the one server of an interface it declares, so a
// folder can ask one above or beside it without including it. `Interface`
// has a default body for every method (the safe nothing) and a `seamName`;
// while nothing serves it, or once the serving scene object is destroyed,
// `get()` answers with that default.
template <class Interface>
class Seam {
public:
    static Interface& get() {
        if (server_ && (permanent_ || !life_.expired())) return *server_;
        return unserved();
    }

    // A scene object serves while it lives; any other server must outlive
    // the binding. Null unbinds.
    template <class Server>
    static void serve(Server* server) {
        static_assert(std::is_base_of_v<Interface, Server>);
        server_ = server;
        life_.reset();
        permanent_ = true;
        if constexpr (std::is_base_of_v<Object, Server>) {
            permanent_ = false;
            if (server) life_ = static_cast<const Object*>(server)->lifeToken();
        }
    }
    static void unserve() { serve<Interface>(nullptr); }
    static bool served() { return &get() != &unserved(); }

    // Serves for one scope, then unbinds (tests).
    class Scoped {
    public:
        template <class Server>
        explicit Scoped(Server* server) {
            serve(server);
        }
        ~Scoped() { unserve(); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
    };

private:
    static Interface& unserved() {
        static Interface none;
        return none;
    }
    inline static Interface* server_ = nullptr;
    inline static std::weak_ptr<void> life_;
    inline static bool permanent_ = true;
};

} // namespace engine
