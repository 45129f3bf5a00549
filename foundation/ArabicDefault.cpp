/*
 * Each enable writes the shaped text again; an object without a label is skipped.
 */
#include "foundation/ArabicDefault.h"

#include "platform/ui/ArabicShaping.h"
#include "platform/ui/Text.h"

void ArabicDefault::OnEnable() {
    if (::Text* label = GetComponent<::Text>()) label->SetText(ArabicShaping::Shape(Text));
}
