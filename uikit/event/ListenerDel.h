#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace CommonWorkFlow {

// A bus listener: called with the event key and the message.
//
// A std::function cannot be compared, yet the bus must notice the same
// listener added twice and find it again on removal. So every listener
// carries an identity: the target object and member function it was bound
// from, the free function, or an explicit (owner, name) pair for lambdas.
// A lambda given without an identity is equal only to copies of itself.
template <class T>
class ListenerDel {
public:
    using Function = std::function<void(const std::string&, const T&)>;

    // A member function (const or not) of `target`.
    template <class Obj, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerDel(Obj* target, Method method)
        : call_([target, method](const std::string& key, const T& obj) { (target->*method)(key, obj); }),
          identity_(std::make_shared<MemberIdentity<Obj, Method>>(target, method)) {}

    ListenerDel(void (*function)(const std::string&, const T&))
        : call_(function), identity_(std::make_shared<FunctionIdentity>(function)) {}

    // `owner` and `name` say which listener this is: two lambdas with the same pair are the same listener.
    ListenerDel(const void* owner, std::string name, Function function)
        : call_(std::move(function)), identity_(std::make_shared<NamedIdentity>(owner, std::move(name))) {}

    // A one-off listener; keep the ListenerDel to remove it later.
    explicit ListenerDel(Function function)
        : call_(std::move(function)), identity_(std::make_shared<AnonymousIdentity>()) {}

    void operator()(const std::string& keyName, const T& eventObj) const {
        if (call_) call_(keyName, eventObj);
    }

    bool operator==(const ListenerDel& other) const {
        return identity_ == other.identity_ || identity_->equals(*other.identity_);
    }

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool equals(const Identity& other) const = 0;
    };

    template <class Obj, class Method>
    struct MemberIdentity final : Identity {
        MemberIdentity(const Obj* t, Method m) : target(t), method(m) {}
        bool equals(const Identity& other) const override {
            auto* o = dynamic_cast<const MemberIdentity*>(&other);
            return o && o->target == target && o->method == method;
        }
        const Obj* target;
        Method method;
    };

    struct FunctionIdentity final : Identity {
        explicit FunctionIdentity(void (*f)(const std::string&, const T&)) : function(f) {}
        bool equals(const Identity& other) const override {
            auto* o = dynamic_cast<const FunctionIdentity*>(&other);
            return o && o->function == function;
        }
        void (*function)(const std::string&, const T&);
    };

    struct NamedIdentity final : Identity {
        NamedIdentity(const void* o, std::string n) : owner(o), name(std::move(n)) {}
        bool equals(const Identity& other) const override {
            auto* o = dynamic_cast<const NamedIdentity*>(&other);
            return o && o->owner == owner && o->name == name;
        }
        const void* owner;
        std::string name;
    };

    // Equal only to itself, which operator== already checks.
    struct AnonymousIdentity final : Identity {
        bool equals(const Identity&) const override { return false; }
    };

    Function call_;
    std::shared_ptr<const Identity> identity_;
};

} // namespace CommonWorkFlow
