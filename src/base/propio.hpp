#pragma once
// Owners for objects whose class is named but not known where the owner is
// made, emptied or ended. The game-state record holds the actors this way,
// so that it lives in a layer below their code: the way to destroy an object
// is taken where the object is handed in, where its class is known.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace brumelio {

// The deleter of Propio<T>: made from std::default_delete<T> where T is
// complete, callable where it is not.
template <class T>
struct BorrarPropio {
  void (*borrar)(T*) = nullptr;

  BorrarPropio() = default;
  BorrarPropio(std::default_delete<T>) noexcept : borrar([](T* p) { delete p; }) {}
  void operator()(T* p) const { borrar(p); }
};

// Sole ownership, as std::unique_ptr<T>, given by one that carries its
// deleter: `propio = std::make_unique<T>(...)`. A bare pointer carries none,
// so an owner made or reset from one would crash where it ends: neither
// compiles.
template <class T>
class Propio {
 public:
  constexpr Propio() noexcept = default;
  constexpr Propio(std::nullptr_t) noexcept {}
  Propio(std::unique_ptr<T>&& p) noexcept : p_(std::move(p)) {}
  Propio(T*) = delete;
  Propio(Propio&&) noexcept = default;
  Propio& operator=(Propio&&) noexcept = default;
  Propio& operator=(std::unique_ptr<T>&& p) noexcept {
    p_ = std::move(p);
    return *this;
  }
  Propio& operator=(std::nullptr_t) noexcept {
    p_ = nullptr;
    return *this;
  }
  Propio& operator=(T*) = delete;

  // Only empties it; it is filled by assigning a std::unique_ptr.
  void reset() noexcept { p_.reset(); }
  void reset(T*) = delete;

  T* get() const noexcept { return p_.get(); }
  T& operator*() const { return *p_; }
  T* operator->() const noexcept { return p_.get(); }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  friend bool operator==(const Propio& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  std::unique_ptr<T, BorrarPropio<T>> p_;
};

// A sequence held by value, as std::vector<T>, that can be emptied and ended
// where T is only named. Filling and reading it need T, as a vector does.
template <class T>
class Lista {
 public:
  template <class... A>
  T& emplace_back(A&&... a) {
    if (!v_) {
      v_ = std::make_unique<std::vector<T>>();
      vaciar_ = [](std::vector<T>& v) { v.clear(); };
    }
    return v_->emplace_back(static_cast<A&&>(a)...);
  }

  // Keeps the room already taken, as std::vector::clear.
  void clear() {
    if (v_) vaciar_(*v_);
  }

  // Removes every element for which `quitar` holds, as std::erase_if.
  template <class P>
  friend std::size_t erase_if(Lista& l, P quitar) {
    return l.v_ ? std::erase_if(*l.v_, quitar) : 0;
  }

  T* begin() { return v_ ? v_->data() : nullptr; }
  T* end() { return v_ ? v_->data() + v_->size() : nullptr; }
  const T* begin() const { return v_ ? v_->data() : nullptr; }
  const T* end() const { return v_ ? v_->data() + v_->size() : nullptr; }
  std::size_t size() const { return v_ ? v_->size() : 0; }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t i) { return (*v_)[i]; }
  const T& operator[](std::size_t i) const { return (*v_)[i]; }
  T& front() { return v_->front(); }
  const T& front() const { return v_->front(); }
  T& back() { return v_->back(); }
  const T& back() const { return v_->back(); }

 private:
  Propio<std::vector<T>> v_;                   // none until the first element
  void (*vaciar_)(std::vector<T>&) = nullptr;  // taken with v_
};

}  // namespace brumelio
