#pragma once
// Message-box titles shared by the submission file and the ADIF export.
#include <QString>

inline const QString kFileWrittenTitle = QStringLiteral("File Written Successfully.");
inline const QString kUnableToWriteTitle = QStringLiteral("Unable to write file.");
