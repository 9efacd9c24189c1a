#pragma once
#include <list>
#include <memory>

#include "toolkit/Counter.h"

// A list of countdowns advanced together; finished ones can be dropped as they end.
class TCounterList {
  public:
    std::list<std::shared_ptr<TCounter>> Items;

    std::shared_ptr<TCounter> AddNew(int ms);
    void Manage(int remove);
    std::size_t Count() const { return Items.size(); }
};
