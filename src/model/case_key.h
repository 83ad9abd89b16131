#pragma once
// One text for all the spellings of a text that are equal ignoring case.
#include <QString>

// Each character case-folded as the case-insensitive comparison of texts folds
// it, then ASCII letters in capitals: two texts are equal ignoring case exactly
// when their keys are equal, and one begins with the other ignoring case
// exactly when its key begins with the other's key. A text without small
// letters or characters beyond ASCII is its own key and is shared, not copied.
QString CaseKey(const QString& text);
