#pragma once

#include <QImage>
#include <QStringView>

// The Interleaved 2 of 5 barcode of a text of decimal digits, as printed on cards and kit sheets:
// narrow elements 1 pixel wide, wide ones 3, 50 pixels high, black bars on white, no margin and no
// human-readable text. An odd number of digits gets a leading zero, so a scanner reads it back
// with that zero in front. A text holding anything but "0" to "9", or of more than 3,000 digits
// (real barcodes hold 7 to 14), has no image: the result is a null QImage.
QImage barcodeImage(QStringView digits);
