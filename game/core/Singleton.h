#pragma once
#include "engine/Engine.h"

namespace game {

/// Base of components that must exist once. The first one registers itself at creation (and, with
/// `useDontDestroy`, survives scene loads); a later copy destroys its own object and leaves the
/// registered one in place.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() { return instance.Get(); }

    /// Set in the scene: the registered instance moves to the scene that survives loads.
    bool useDontDestroy = false;

    void Awake() override { Register(); }
    void VisitFields(engine::FieldVisitor& v) override { v.Field("useDontDestroy", useDontDestroy); }

  protected:
    /// The one overridable step: subclasses that override Awake call this first.
    virtual void Register() {
        if (instance && instance.Get() != static_cast<T*>(this)) {
            registered = false;
            engine::Destroy(Object());
            return;
        }
        instance = static_cast<T*>(this);
        registered = true;
        if (useDontDestroy) engine::DontDestroyOnLoad(Object());
    }
    /// False on a copy that found an instance already there (it is being destroyed).
    bool IsRegistered() const { return registered; }

  private:
    static inline engine::Ref<T> instance;
    bool registered = false;
};

}  // namespace game
