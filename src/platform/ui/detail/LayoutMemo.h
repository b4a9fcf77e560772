#pragma once
// While a LayoutMemo lives, each element's layout is worked out once and reused: for a pass that reads
// many rects under shared parents and moves none of them (the 2D trigger pass).
#include <utility>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform::detail {

class LayoutMemo {
  public:
    LayoutMemo() : outer_(current_) { current_ = this; }
    ~LayoutMemo() { current_ = outer_; }
    LayoutMemo(const LayoutMemo&) = delete;
    LayoutMemo& operator=(const LayoutMemo&) = delete;

    static LayoutMemo* current() { return current_; }

    const RectTransform::Layout* Find(const RectTransform* rt) const {
        for (const auto& [key, layout] : entries_)
            if (key == rt) return &layout;
        return nullptr;
    }
    void Put(const RectTransform* rt, const RectTransform::Layout& layout) {
        entries_.emplace_back(rt, layout);
    }

  private:
    static inline LayoutMemo* current_ = nullptr;
    LayoutMemo* outer_;
    std::vector<std::pair<const RectTransform*, RectTransform::Layout>> entries_;
};

}  // namespace platform::detail
