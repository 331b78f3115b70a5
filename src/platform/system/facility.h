#pragma once

#include <utility>

namespace qb {

/// The base of what a device, a hosting page or a test may supply: dialogs, a credential store, a photo library.
/// An implementation goes into service by holding a `Scope`:
///
///     struct Gallery : PhotoLibrary { Scope installed{*this}; ... };
template <class Interface> class Facility {
public:
    class Scope {
    public:
        explicit Scope(Interface& implementation) : _previous(std::exchange(_installed, &implementation)) {}
        ~Scope() { _installed = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Interface* _previous;
    };

    virtual ~Facility() = default;

    /// The implementation in service, or null where nobody supplies one.
    static Interface* installed() { return _installed; }

private:
    static inline Interface* _installed = nullptr;
};

} // namespace qb
