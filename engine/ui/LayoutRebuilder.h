#pragma once
// Brings layout up to date at once instead of at the end of the frame.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Applies every enabled ContentSizeFitter on `root`'s object and below, children first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
