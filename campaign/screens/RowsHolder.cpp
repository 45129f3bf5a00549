#include "campaign/screens/RowsHolder.h"

void RowsHolder::OnEnable() {
    if (rows && rows->transform().parent() != &transform()) rows->transform().SetParent(&transform(), false);
}
