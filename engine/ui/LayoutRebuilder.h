#pragma once
// Brings layout up to date at once instead of at the end of the frame.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Applies every enabled ContentSizeFitter on `root`'s object and its active descendants, parents first
    // (a child's wrap width follows its parent's size).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
