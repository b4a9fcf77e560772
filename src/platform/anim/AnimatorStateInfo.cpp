/*
 * Matches a state snapshot against names and tags by comparing hashes.
 */
#include "platform/anim/AnimatorStateInfo.h"

#include "platform/anim/Animator.h"

namespace platform {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // A snapshot with both hashes zero matches no name, even one that hashes to 0.
    if (shortNameHash == 0 && fullPathHash == 0) return false;
    const int hash = Animator::StringToHash(stateName);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return !name.empty() && Animator::StringToHash(tag) == tagHash;
}

}  // namespace platform
