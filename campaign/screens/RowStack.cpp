/*
 * Gives the active children consecutive slots every frame, after the normal updates, so a row
 * shown or hidden during the frame shifts the rows below it at once.
 */
#include "campaign/screens/RowStack.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void RowStack::LateUpdate() {
    Transform& rows = transform();
    int slot = 0;
    for (int i = 0; i < rows.childCount(); ++i) {
        GameObject& row = rows.GetChild(i)->gameObject();
        if (!row.activeSelf()) continue;
        auto* rect = row.GetComponent<RectTransform>();
        const float y = top - step * float(slot++);
        // Written only on a difference, so settled rows stay untouched. With top 0 and step 40,
        // the third shown row sits at -80.
        if (rect && rect->anchoredPosition.y != y) rect->anchoredPosition = {rect->anchoredPosition.x, y};
    }
}
