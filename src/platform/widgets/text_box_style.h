#pragma once
// The style every text box (VbTextBox) is drawn with: the application's own,
// except that the box's panel and frame are drawn once for each size, state
// and palette and then copied. The style draws them as antialiased rounded
// outlines, which costs more than the text in the box, and an entry box
// repaints on every key.
class QStyle;

// Made on first use with the application's style at that moment; it lives as
// long as the application.
QStyle* TextBoxStyle();
