#pragma once
// A timeline of tweens, intervals and callbacks played as one tween (tween::NewSequence()). Items are
// placed while the sequence has not started: Append at the end, Join at the start of the last item
// placed, Insert at a time. An added tween is driven by the sequence from then on (its delay and finite
// loops count as part of its length; an endless one plays once). The sequence itself takes the usual
// settings: loops (Incremental plays like Restart), delay, ease (Linear unless set), real time,
// callbacks. Callbacks placed in the sequence run when the play head passes them going forwards.
#include "platform/tween/Tween.h"

namespace platform {

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const Tween& tween) : Tween(tween) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Action call);
    Sequence& InsertCallback(float atSeconds, Action call);
};

}  // namespace platform
