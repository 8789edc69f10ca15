#pragma once

class QAbstractScrollArea;

// A frame in the highlight colour along the inside of a view's viewport while the view has the
// keyboard focus, so that Tab shows where it went. Called at the end of the view's paintEvent.
void PaintFocusFrame(QAbstractScrollArea& view);
