#pragma once
// The tween engine: a pool of tween slots with stable addresses (handles name a slot by index and
// generation, so a handle of a dead tween reads as inactive), advanced once per frame in the tween
// slot of the frame. Tweens created (or restarted) during a frame start moving in the next one, so
// their time runs from the moment they were made, like scheduled calls.
//
// Sections of TweenService.cpp: pool, creation and settings, frame update, evaluation and writing,
// sequences, control (play, pause, restart, complete, kill), queries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/tween/detail/TweenSlot.h"

namespace platform::detail {

class TweenService : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Tweens; }
    TweenService();
    ~TweenService() override;

    void OnTweens() override;

    std::uint32_t epoch() const { return epoch_; }

    // ---- pool
    std::uint32_t Create(TweenKind kind, float duration);
    // Writes a zero-length tween's end value at once (call after the target and end value are set).
    void FinishCreation(std::uint32_t index);
    TweenSlot* Find(std::uint32_t index, std::uint32_t generation);
    TweenSlot& At(std::uint32_t index) { return chunks_[index >> kChunkShift][index & kChunkMask]; }
    const TweenSlot& At(std::uint32_t index) const {
        return chunks_[index >> kChunkShift][index & kChunkMask];
    }

    // ---- settings that change what was written at creation
    void SetDelay(std::uint32_t index, float delay);
    void SetRelative(std::uint32_t index, bool relative);
    void SetLoops(std::uint32_t index, int loops, LoopType type);
    void From(std::uint32_t index, std::optional<Vector4> from);

    // ---- sequences
    bool Insert(std::uint32_t sequence, float at, std::uint32_t child);
    float SequenceEnd(std::uint32_t sequence);
    float LastItemStart(std::uint32_t sequence);
    bool AddCallback(std::uint32_t sequence, float at, Action call);
    bool AddInterval(std::uint32_t sequence, float seconds, bool prepend);
    bool CanEdit(std::uint32_t sequence, const char* what);

    // ---- control
    void Play(std::uint32_t index);
    void Pause(std::uint32_t index);
    void Restart(std::uint32_t index, bool includeDelay);
    void Rewind(std::uint32_t index);
    void Complete(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);

    // ---- filtered control and queries (top-level tweens only)
    int KillMatching(const Object* target, std::string_view id, bool byId, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;
    static float Span(const TweenSlot& s);  // delay + all loops (one loop when endless)

  private:
    static constexpr float kMinDuration = 1e-6f;  // shorter is a zero-length tween
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    void Advance(std::uint32_t index, float dt);
    void Finish(std::uint32_t index);
    void KillNow(std::uint32_t index, bool callOnKill);
    void Collect();
    bool Call(std::uint32_t index, Action TweenSlot::*which);
    bool TargetDead(const TweenSlot& s) const;

    void Startup(TweenSlot& s);
    Vector4 Capture(const TweenSlot& s) const;
    void Write(TweenSlot& s, const Vector4& v, float eased);
    void ApplyAt(TweenSlot& s, int loop, float fraction);
    void ApplyStart(TweenSlot& s);
    void ApplyFinal(TweenSlot& s);

    void SequenceApply(TweenSlot& seq, float time, int loop);
    void RewindSequence(TweenSlot& seq);
    void GotoNested(std::uint32_t index, float local, bool forward);
    void RefreshSequenceDuration(TweenSlot& seq);

    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> killed_;
    std::uint32_t capacity_ = 0;
    std::uint32_t epoch_;
    int frame_ = 0;
};

}  // namespace platform::detail
