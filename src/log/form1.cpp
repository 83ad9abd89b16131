#include "log/form1.h"

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Corvane's Kelvra Meter Contest Log 2.6"));
}
