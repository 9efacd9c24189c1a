/*
 * Starts each countdown as it is added and shares it with the caller, who can go on reading it
 * after it has left the list.
 */
#include "toolkit/CounterList.h"

std::shared_ptr<TCounter> TCounterList::AddNew(int ms) {
    auto c = TCounter::Create(ms, 1);
    Items.push_back(c);
    return c;
}

void TCounterList::Manage(int remove) {
    for (auto it = Items.begin(); it != Items.end();) {
        auto& c = *it;
        // A null entry never counts as ended, so it stays.
        const bool ended = c && c->Manage();
        if (ended && remove)
            it = Items.erase(it);
        else
            ++it;
    }
}
