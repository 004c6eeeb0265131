#pragma once
#include <QImage>

// The medical emblem printed beside the report title unless the doctor
// chose an own picture: a red cross on white, 106 x 106 pixels.
QImage builtinLogo();
