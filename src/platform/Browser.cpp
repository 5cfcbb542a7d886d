/*
 * Opens addresses through QDesktopServices. While a test records, addresses are only kept, and
 * open reports success.
 */
#include "platform/Browser.h"

#include "platform/TestRecorder.h"

#include <QDesktopServices>

namespace {

TestRecorder<QUrl> recorder;

} // namespace

bool Browser::open(const QUrl &address)
{
    if (recorder.isRecording()) {
        recorder.record(address);
        return true;
    }
    return QDesktopServices::openUrl(address);
}

void Browser::startRecording()
{
    recorder.start();
}

QList<QUrl> Browser::takeOpened()
{
    return recorder.takeRequests();
}
