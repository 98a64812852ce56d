/*
 * Runs capture on GStreamer for a V4L2 card or the test source. open reads the card's inputs,
 * standards and sizes through a device file, or fills them from the test tables. start builds the
 * pipeline and hooks the sink and bus callbacks, and stop or close tear it down. Frames arrive on
 * the streaming thread through takeSample, and errors from any thread through reportStreamFailure,
 * which hands them to the object's thread by a queued call. generation_ goes up on every stop, so
 * a queued failure from an earlier stream is ignored.
 */
#include "capture/gstreamer/GstreamerVideoDevice.h"

#include "capture/TestSource.h"
#include "capture/gstreamer/GstErrorText.h"
#include "capture/gstreamer/GstPipeline.h"
#include "capture/v4l2/V4l2Controls.h"
#include "capture/v4l2/V4l2DeviceFile.h"
#include "capture/v4l2/V4l2Formats.h"
#include "capture/v4l2/V4l2Inputs.h"
#include "core/Error.h"
#include "core/log/DailyLog.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("视频");

GstFlowReturn onNewSample(GstAppSink* sink, gpointer device)
{
    GstSample* sample = gst_app_sink_pull_sample(sink);
    // With no sample to pull, the flow ends with end of stream.
    if (!sample)
        return GST_FLOW_EOS;
    // The sample is held only for the takeSample call and released right after.
    static_cast<GstreamerVideoDevice*>(device)->takeSample(sample);
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

// Runs in whichever thread posts the message. Nothing pops the bus, so every
// message is dropped here once looked at.
GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer device)
{
    auto* self = static_cast<GstreamerVideoDevice*>(device);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gchar* debug = nullptr;
        gst_message_parse_error(message, &error, &debug);
        // The debug text may be null, in which case it is read as empty.
        const QString detail = QString::fromUtf8(debug ? debug : "");
        // The user text comes from gstErrorText, and the GLib message and debug text go to the log
        // as detail.
        self->reportStreamFailure(gstErrorText(error, detail, self->streamSource()),
            QString::fromUtf8(error->message) + QStringLiteral(" | ") + detail);
        g_error_free(error);
        g_free(debug);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        self->reportStreamFailure(QStringLiteral("视频流意外结束"), QStringLiteral("end of stream"));
    }
    return GST_BUS_DROP;
}

}  // namespace

GstreamerVideoDevice::GstreamerVideoDevice(QObject* parent) : VideoDevice(parent)
{
    ensureGstreamer();
}

GstreamerVideoDevice::~GstreamerVideoDevice()
{
    close();
}

QString GstreamerVideoDevice::sourceName() const
{
    return request_.isTestSource() ? QStringLiteral("测试视频源") : request_.device;
}

bool GstreamerVideoDevice::open(const SourceRequest& request)
{
    // Opening always closes first, so lists from the previous device never mix with the new ones.
    close();
    request_ = request;
    errorText_.clear();
    // The test source needs no file. Its lists come from fixed tables, every control starts at its
    // default, and the first test picture is selected.
    if (request.isTestSource()) {
        for (const TestSourceInput& input : testSourceInputs())
            inputs_.append(QString::fromUtf8(input.name));
        for (const QSize& size : testSourceSizes())
            sizes_.append(size);
        for (const TestSourceControl& control : testSourceControls())
            testControls_[control.property] = control.range.defaultValue;
        testInput_ = 0;
        return true;
    }
    try {
        file_ = std::make_unique<V4l2DeviceFile>(request.device);
    } catch (const Error& e) {
        errorText_ = e.message();
        request_ = SourceRequest();
        return false;
    }
    inputs_ = enumerateInputs(*file_);
    standards_ = enumerateStandards(*file_);
    sizes_ = enumerateFrameSizes(*file_);
    WriteLog(kLogTitle,
        QStringLiteral("打开视频采集设备 %1（%2），输入 %3 个，制式 %4 种，尺寸 %5 种")
            .arg(request.device, file_->cardName())
            .arg(inputs_.size())
            .arg(standards_.size())
            .arg(sizes_.size()));
    return true;
}

bool GstreamerVideoDevice::isOpen() const
{
    // A test source counts as open only while its inputs list is filled; close empties it.
    return file_ != nullptr || (request_.isTestSource() && !inputs_.isEmpty());
}

bool GstreamerVideoDevice::start()
{
    if (!isOpen())
        return false;
    // Stopping first replaces a running pipeline rather than starting a second one.
    stop();
    {
        QMutexLocker lock(&errorMutex_);
        // Clearing under the lock makes the new stream's first error the one that is kept.
        streamError_.clear();
    }
    const std::span<const TestSourceInput> patterns = testSourceInputs();
    try {
        // pipelineElements gets the selected test picture's pattern for either kind of source.
        pipeline_ = std::make_unique<GstPipeline>(pipelineElements(request_, patterns[testInput_].pattern));
    } catch (const Error& e) {
        errorText_ = e.message();
        WriteLog(kLogTitle, errorText_);
        return false;
    }
    if (request_.isTestSource()) {
        // Picture values set on the test source before this start are carried into the new
        // videobalance.
        for (const auto& [property, value] : testControls_)
            applyTestControl(property);
    }
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = &onNewSample;
    // this is the data for both callbacks, so the pipeline must go before the object; the
    // destructor calls close, which stops it.
    gst_app_sink_set_callbacks(GST_APP_SINK(pipeline_->element(kSinkElement)), &callbacks, this, nullptr);
    GstBus* bus = gst_element_get_bus(pipeline_->pipeline());
    gst_bus_set_sync_handler(bus, &onBusMessage, this, nullptr);
    gst_object_unref(bus);

    framesTaken_ = 0;
    // streamSource_ is fixed before playing, because the bus handler may read it from a streaming
    // thread once the state changes.
    streamSource_ = sourceName();
    // A failed state change may already have posted an error through the sync handler, and that
    // text is preferred over the generic one.
    if (gst_element_set_state(pipeline_->pipeline(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        {
            QMutexLocker lock(&errorMutex_);
            errorText_
                = streamError_.isEmpty() ? QStringLiteral("视频采集设备 %1 无法启动").arg(sourceName()) : streamError_;
        }
        pipeline_.reset();
        // The extra generation step voids any failure call queued during this failed start.
        ++generation_;
        return false;
    }
    return true;
}

void GstreamerVideoDevice::stop()
{
    // Raising the generation before the pipeline goes makes every queued failure call of this
    // stream do nothing.
    ++generation_;
    pipeline_.reset();
}

void GstreamerVideoDevice::close()
{
    stop();
    file_.reset();
    inputs_.clear();
    standards_.clear();
    sizes_.clear();
    testControls_.clear();
    frames_.clear();
}

void GstreamerVideoDevice::takeSample(void* sampleHandle)
{
    auto* sample = static_cast<GstSample*>(sampleHandle);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoInfo info;
    if (!buffer || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return;
    // The buffer offset numbers the frame when the source sets it. Otherwise the count of frames
    // taken so far is used: the fourth frame without offsets gets 3.
    const quint64 sequence = GST_BUFFER_OFFSET_IS_VALID(buffer) ? GST_BUFFER_OFFSET(buffer) : framesTaken_;
    ++framesTaken_;
    // Only plane 0 and its stride are stored, which suits the packed BGRx format the sink
    // delivers. frameReady is emitted only when store returns true.
    const bool ask
        = frames_.store(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), GST_VIDEO_FRAME_WIDTH(&frame),
            GST_VIDEO_FRAME_HEIGHT(&frame), GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), sequence);
    // The frame is unmapped before the signal, so no mapping outlives this call.
    gst_video_frame_unmap(&frame);
    if (ask)
        emit frameReady();
}

void GstreamerVideoDevice::reportStreamFailure(const QString& text, const QString& detail)
{
    {
        QMutexLocker lock(&errorMutex_);
        // Only the first report of a stream is kept. Later ones, such as an end of stream after an
        // error, are neither logged nor queued.
        if (!streamError_.isEmpty())
            return;
        streamError_ = text;
    }
    WriteLog(kLogTitle, text + QStringLiteral("（") + detail + QStringLiteral("）"));
    // The generation read here ties the queued call to the stream it belongs to.
    const quint64 generation = generation_.load();
    QMetaObject::invokeMethod(
        this,
        [this, generation, text] {
            // This runs on the object's thread and does nothing when a stop or restart came in
            // between, or when no pipeline runs.
            if (generation != generation_.load() || !pipeline_)
                return;
            errorText_ = text;
            stop();
            emit failed(text);
        },
        Qt::QueuedConnection);
}

int GstreamerVideoDevice::currentInput() const
{
    if (file_)
        return rezori::currentInput(*file_).value_or(0);
    return testInput_;
}

template <typename Change> bool GstreamerVideoDevice::whileStopped(Change change)
{
    // A stopped device is changed as it is. A streaming one is stopped, changed and started again,
    // and the change's result is returned whatever start gives.
    const bool wasStreaming = isStreaming();
    if (wasStreaming)
        stop();
    const bool done = change();
    if (wasStreaming)
        start();
    return done;
}

bool GstreamerVideoDevice::selectInput(int index)
{
    if (index < 0 || index >= inputs_.size())
        return false;
    if (!file_) {
        // Test pictures switch on the live pipeline by setting the source's pattern, with no
        // restart.
        testInput_ = index;
        if (pipeline_)
            GstPipeline::setProperty(
                pipeline_->element(kSourceElement), "pattern", QString::fromLatin1(testSourceInputs()[index].pattern));
        return true;
    }
    // Choosing the current input again returns at once, without a restart.
    if (rezori::currentInput(*file_) == index)
        return true;
    return whileStopped([&] {
        if (!rezori::selectInput(*file_, index))
            return false;
        // The standard list is read again for the new input.
        standards_ = enumerateStandards(*file_);
        return true;
    });
}

std::optional<V4l2StandardId> GstreamerVideoDevice::currentStandard() const
{
    // The test source, and cards that list no standards, report none.
    if (!file_ || standards_.isEmpty())
        return std::nullopt;
    return rezori::currentStandard(*file_);
}

bool GstreamerVideoDevice::selectStandard(V4l2StandardId standard)
{
    // A zero id, the test source or a card with no standards is refused.
    if (!file_ || standards_.isEmpty() || standard == 0)
        return false;
    if (rezori::currentStandard(*file_) == standard)
        return true;
    return whileStopped([&] { return rezori::selectStandard(*file_, standard); });
}

void GstreamerVideoDevice::setFrameSize(QSize size)
{
    // The size is only stored in the request. A running stream is restarted so that the pipeline
    // is rebuilt with the new size.
    if (request_.frameSize == size)
        return;
    whileStopped([&] {
        request_.frameSize = size;
        return true;
    });
}

std::optional<ControlRange> GstreamerVideoDevice::control(PictureProperty property) const
{
    if (file_)
        return queryControl(*file_, pictureProperty(property).v4l2Control);
    const TestSourceControl* control = testSourceControl(property);
    const auto current = testControls_.find(property);
    if (!control || current == testControls_.end())
        return std::nullopt;
    // Test controls report the table's range with the stored current value.
    ControlRange range = control->range;
    range.current = current->second;
    return range;
}

std::optional<int> GstreamerVideoDevice::setControl(PictureProperty property, int value)
{
    if (file_)
        return setClampedControl(*file_, pictureProperty(property).v4l2Control, value);
    const TestSourceControl* control = testSourceControl(property);
    if (!control || !isOpen())
        return std::nullopt;
    // The value is clamped to the table's range before it is stored and applied, and the clamped
    // value is returned.
    testControls_[property] = control->range.clamp(value);
    applyTestControl(property);
    return testControls_[property];
}

void GstreamerVideoDevice::applyTestControl(PictureProperty property)
{
    const TestSourceControl* control = testSourceControl(property);
    GstElement* balance = pipeline_ ? pipeline_->element(kBalanceElement) : nullptr;
    // With no running pipeline the value is only stored; start applies it later.
    if (control && balance)
        g_object_set(balance, control->balanceProperty, control->balanceValue(testControls_[property]), nullptr);
}

std::optional<bool> GstreamerVideoDevice::isAutomatic(PictureProperty property) const
{
    const quint32 automatic = pictureProperty(property).v4l2AutoControl;
    // Only cards whose property has an automatic control answer, and a nonzero current value means
    // automatic.
    if (!file_ || automatic == 0)
        return std::nullopt;
    const std::optional<ControlRange> range = queryControl(*file_, automatic);
    if (!range)
        return std::nullopt;
    return range->current != 0;
}

bool GstreamerVideoDevice::setAutomatic(PictureProperty property, bool automatic)
{
    const quint32 control = pictureProperty(property).v4l2AutoControl;
    // The flag is written as 1 or 0. The result is false when there is no card, no automatic
    // control or the write fails.
    return file_ && control != 0 && setClampedControl(*file_, control, automatic ? 1 : 0).has_value();
}

}  // namespace rezori
