#include "campaign/screens/RowsHolder.h"

void RowsHolder::OnEnable() {
    if (!rows || rows->transform().parent() == &transform()) return;
    rows->transform().SetParent(&transform(), false);
    // Drawn under the panel's own pieces (its buttons and pop-up), as where they were built.
    rows->transform().SetAsFirstSibling();
}
