#pragma once
// Callbacks by handle. Notifying walks the handles taken at the start, so a listener may add or
// remove listeners (itself included) while being called; one removed meanwhile is not called.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int handle = nextHandle++;
        list.emplace_back(handle, std::move(listener));
        return handle;
    }
    void Remove(int handle) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.first == handle; }),
                   list.end());
    }
    void Notify(Args... args) {
        std::vector<int> handles;
        handles.reserve(list.size());
        for (const auto& l : list) handles.push_back(l.first);
        for (int handle : handles) {
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.first == handle; });
            if (it == list.end() || !it->second) continue;
            Listener listener = it->second;  // a copy: the call may remove it
            listener(args...);
        }
    }
    void Clear() { list.clear(); }
    size_t Size() const { return list.size(); }

private:
    std::vector<std::pair<int, Listener>> list;
    int nextHandle = 1;
};

}  // namespace eng
