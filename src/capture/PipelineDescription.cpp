/*
 * Turns a SourceRequest into the ordered GStreamer element specs of the live pipeline, with each
 * property given as text. The source comes first: the test source with fixed caps, or v4l2src with
 * optional size and rate filters. An optional deinterlacer follows, then conversion to BGRx, the
 * optional text and clock overlays, and a named appsink that keeps only the newest frame.
 * ElementSpec::property lets callers read a property back by key.
 */
#include "capture/PipelineDescription.h"

#include "capture/DeinterlaceMode.h"
#include "capture/TestSource.h"
#include "capture/VideoKeys.h"

namespace rezori {

bool SourceRequest::isTestSource() const
{
    return device == QLatin1String(keys::kTestSourceDevice);
}

// Compares with qstrcmp, so keys match by content rather than by pointer. The first match wins,
// and an absent key gives a null QString.
QString ElementSpec::property(const char* key) const
{
    for (const auto& [name, value] : properties) {
        if (qstrcmp(name, key) == 0)
            return value;
    }
    return {};
}

namespace {

// Adds each field only when it is given; e.g. 768×576 at 25 with "BGRx" gives
// "video/x-raw,format=BGRx,width=768,height=576,framerate=25/1".
QString rawCaps(QSize size, int framesPerSecond, const char* format)
{
    QString caps = QStringLiteral("video/x-raw");
    if (format)
        caps += QStringLiteral(",format=") + QLatin1String(format);
    if (size.isValid())
        caps += QStringLiteral(",width=%1,height=%2").arg(size.width()).arg(size.height());
    if (framesPerSecond > 0)
        caps += QStringLiteral(",framerate=%1/1").arg(framesPerSecond);
    return caps;
}

// Shared by both overlay kinds: text is anchored top-left with no padding, so deltax and deltay
// are exactly the overlay's position.
ElementSpec overlayElement(
    const char* factory, const VideoOverlay& overlay, const char* textProperty, const QString& markup)
{
    return {factory, nullptr,
        {{textProperty, markup}, {"halignment", QStringLiteral("left")}, {"valignment", QStringLiteral("top")},
            {"deltax", QString::number(overlay.position.x())}, {"deltay", QString::number(overlay.position.y())},
            {"xpad", QStringLiteral("0")}, {"ypad", QStringLiteral("0")}}};
}

}  // namespace

QList<ElementSpec> pipelineElements(const SourceRequest& request, const char* testPattern)
{
    QList<ElementSpec> elements;
    if (request.isTestSource()) {
        // The test source draws BGRx itself, so the conversion below passes
        // frames through untouched.
        elements.append({"videotestsrc", kSourceElement,
            {{"is-live", QStringLiteral("true")}, {"pattern", QString::fromLatin1(testPattern)}}});
        // An invalid size or a zero rate falls back to the test source defaults, so this filter
        // fixes both size and rate.
        elements.append({"capsfilter", nullptr,
            {{"caps",
                rawCaps(request.frameSize.isValid() ? request.frameSize : kTestSourceDefaultSize,
                    request.framesPerSecond > 0 ? request.framesPerSecond : kTestSourceDefaultRate, "BGRx")}}});
        elements.append({"videobalance", kBalanceElement, {}});
    } else {
        elements.append({"v4l2src", kSourceElement, {{"device", request.device}}});
        // Each filter is added only when the request fixes that value; otherwise the device's own
        // size or rate passes through.
        if (request.frameSize.isValid())
            elements.append({"capsfilter", nullptr, {{"caps", rawCaps(request.frameSize, 0, nullptr)}}});
        // The videorate element comes before the rate filter so frames can be dropped or repeated
        // to reach the asked rate.
        if (request.framesPerSecond > 0) {
            elements.append({"videorate", nullptr, {}});
            elements.append({"capsfilter", nullptr, {{"caps", rawCaps({}, request.framesPerSecond, nullptr)}}});
        }
    }
    // A mode without a GStreamer method adds no deinterlacer.
    if (const char* method = deinterlaceMode(request.deinterlace).gstMethod)
        elements.append(
            {"deinterlace", nullptr, {{"mode", QStringLiteral("auto")}, {"method", QLatin1String(method)}}});
    // The conversion and the kFrameCaps filter fix the frames as BGRx before the overlays and the
    // sink.
    elements.append({"videoconvert", nullptr, {}});
    elements.append({"capsfilter", nullptr, {{"caps", QLatin1String(kFrameCaps)}}});
    if (request.textOverlay)
        elements.append(overlayElement("textoverlay", *request.textOverlay, "text",
            overlayMarkup(*request.textOverlay, request.textOverlay->text)));
    if (request.clockOverlay) {
        // strftime reads the markup too; a "%" of the face name must stay a "%".
        QString markup = overlayMarkup(*request.clockOverlay, QStringLiteral("\x01"));
        markup.replace(QLatin1Char('%'), QStringLiteral("%%"));
        markup.replace(QLatin1Char('\x01'), QLatin1String(kClockOverlayFormat));
        elements.append(overlayElement("clockoverlay", *request.clockOverlay, "time-format", markup));
    }
    // The sink keeps at most one buffer, drops older ones and does not sync to the clock, so a
    // slow reader gets the latest frame instead of a queue.
    elements.append({"appsink", kSinkElement,
        {{"caps", QLatin1String(kFrameCaps)}, {"sync", QStringLiteral("false")}, {"max-buffers", QStringLiteral("1")},
            {"drop", QStringLiteral("true")}, {"enable-last-sample", QStringLiteral("false")}}});
    return elements;
}

}  // namespace rezori
