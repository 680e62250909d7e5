/*
 * Initialization copies the first block of each row to reach the wanted count, and SetPercentage
 * sets the fill amount of the image on the fill node. A second Initialization would add to the
 * copies already made, so call it once per bar.
 */
#include "core/ui/ProgressFill.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/ui/Image.h"

namespace gf {

GF_BEHAVIOUR(ProgressFill);

namespace {

// A copy is a fresh instance of the block's template: runtime edits to the first block are not carried.
void CopyFirstChild(Node& parent, int copies) {
    if (parent.Children().empty()) {
        Log::Error("{} has no block to copy", parent.DebugPath());
        return;
    }
    const Node& block = *parent.Children().front();
    if (block.templateName.empty()) {
        Log::Error("{} is not built from a template, so it cannot be copied", block.DebugPath());
        return;
    }
    const std::string templateName = block.templateName;
    const std::string name = block.name;
    for (int i = 0; i < copies; ++i) Content::Get().Instantiate(templateName, parent).name = name;
}

} // namespace

void ProgressFill::Initialization(int blocks) {
    // For 6 blocks this asks for 5 copies; for 1 or fewer the loop adds none.
    if (fill) CopyFirstChild(*fill, blocks - 1);
    if (background) CopyFirstChild(*background, blocks - 1);
}

void ProgressFill::SetPercentage(float percentage) {
    if (auto* image = fill ? fill->Get<Image>() : nullptr) image->SetFillAmount(percentage);
}

} // namespace gf
