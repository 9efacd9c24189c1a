#pragma once
// A part's reference to an object it works with, kept by the part. Assigning one part
// over another (as TGame::Reset does with a fresh game) keeps each part bound to what
// it was made with: only the state moves.
template <class T> class TPartOf {
  public:
    explicit TPartOf(T& target) : target_(&target) {}
    TPartOf(const TPartOf&) = delete;
    // Nothing is copied, so assigning a part to itself is as harmless as any other.
    TPartOf& operator=(const TPartOf&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    ~TPartOf() = default;

    T& operator*() const { return *target_; }
    T* operator->() const { return target_; }

  private:
    T* target_;
};
