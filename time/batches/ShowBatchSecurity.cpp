// The owner rule on the processing window's entry lists: another user's batch that is not open to all
// shows its entries read-only (Secure 1) or hides them (Secure 2).
#include <string_view>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRBATCH.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/BatchWork.h"

namespace tespr {

namespace {

constexpr std::string_view entriesCaption = "Entries Included in Highlighted Batch";

// Whether the control sits, at any depth, inside the group.
bool insideGroup(Window& w, const Control& c, int group)
{
    for (int p = c.parent; p != 0; p = w.control(p).parent)
        if (p == group)
            return true;
    return false;
}

} // namespace

void ShowBatchSecurity(Session& s, WindowManager& wm)
{
    auto& PRB = s.buffer<PRBATCH>();
    readBatch(s, PRB.BatchID);
    Window& w = wm.window();
    Control* group = nullptr;
    for (auto& c : w.controls())
        if (c.type == ControlType::Group && std::string_view(c.text).starts_with(entriesCaption))
            group = &c;
    if (!group)
        return;
    const bool other = !equalNoCase(clip(PRB.UserID.view()), clip(s.USERID));
    const std::string owner = clip(PRB.UserID.view());
    bool listsShown = true;
    if (other && PRB.Secure == 1) {
        group->text = std::string(entriesCaption) + " can only be modified by user " + owner;
        group->disable();
    } else if (other && PRB.Secure == 2) {
        group->text = std::string(entriesCaption) + " can only be viewed by user " + owner;
        group->disable();
        listsShown = false;
    } else {
        group->text = std::string(entriesCaption);
        group->enable();
    }
    for (auto& c : w.controls())
        if (c.type == ControlType::List && insideGroup(w, c, group->number))
            c.hide(!listsShown);
}

} // namespace tespr
