#pragma once
// A list of sprites that take themselves out of it (an explosion whose frames have run,
// an object that left the screen). Walks go over a copy, so a sprite may leave the list
// while it is being managed, and stays alive until the walk is over.
#include <algorithm>
#include <memory>
#include <vector>

template <class T> class TSpriteList {
  public:
    TSpriteList() = default;
    TSpriteList(const TSpriteList&) = delete;
    TSpriteList& operator=(const TSpriteList&) = delete;

    std::shared_ptr<T> Append(std::shared_ptr<T> item) {
        Items.push_back(item);
        return item;
    }
    void Remove(const T* item) {
        Items.erase(
            std::remove_if(Items.begin(), Items.end(), [&](const auto& p) { return p.get() == item; }),
            Items.end());
    }
    template <class F> void Walk(F&& f) const {
        const std::vector<std::shared_ptr<T>> copy = Items;
        for (const auto& p : copy)
            f(*p);
    }
    int Count() const { return int(Items.size()); }
    const std::vector<std::shared_ptr<T>>& All() const { return Items; }

  private:
    std::vector<std::shared_ptr<T>> Items;
};
