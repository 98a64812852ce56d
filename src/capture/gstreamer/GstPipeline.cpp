/*
 * Builds and owns a GStreamer pipeline. The constructor makes each element by factory name, adds
 * it to the bin, sets its properties from text and links it to the one before. Any failure
 * releases the whole pipeline before throwing. The destructor moves the pipeline to the NULL state
 * before dropping its reference.
 */
#include "capture/gstreamer/GstPipeline.h"

#include "core/Error.h"

#include <mutex>

namespace rezori {

void ensureGstreamer()
{
    static std::once_flag once;
    // call_once makes concurrent first callers wait for a single gst_init.
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

void GstPipeline::setProperty(GstElement* element, const char* property, const QString& value)
{
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(element), property);
    // An unknown property name throws Error naming both the element and the property.
    if (!spec)
        throw Error(ErrorCode::InvalidArgument,
            QStringLiteral("GStreamer 组件 %1 没有属性 %2")
                .arg(QString::fromUtf8(GST_ELEMENT_NAME(element)), QString::fromLatin1(property)));
    const QByteArray utf8 = value.toUtf8();
    if (G_PARAM_SPEC_VALUE_TYPE(spec) == G_TYPE_STRING) {
        g_object_set(element, property, utf8.constData(), nullptr);
    } else if (G_PARAM_SPEC_VALUE_TYPE(spec) == GST_TYPE_CAPS) {
        // Caps text is parsed into a caps object. The property takes its own reference, so the
        // local one is released.
        GstCaps* caps = gst_caps_from_string(utf8.constData());
        g_object_set(element, property, caps, nullptr);
        gst_caps_unref(caps);
    } else {
        // Any other type goes through gst_util_set_object_arg, which parses the text according to
        // the property's type.
        gst_util_set_object_arg(G_OBJECT(element), property, utf8.constData());
    }
}

GstPipeline::GstPipeline(const QList<ElementSpec>& elements)
{
    ensureGstreamer();
    pipeline_ = gst_pipeline_new("live");
    // Sinking the floating reference makes this object the owner. The destructor and each failure
    // path match it with an unref.
    gst_object_ref_sink(pipeline_);
    GstElement* previous = nullptr;
    for (const ElementSpec& spec : elements) {
        GstElement* element = gst_element_factory_make(spec.factory, spec.name);
        if (!element) {
            gst_object_unref(pipeline_);
            throw Error(ErrorCode::FileMissing,
                QStringLiteral("缺少 GStreamer 组件 %1，请运行安装脚本 scripts/setup.sh")
                    .arg(QString::fromLatin1(spec.factory)));
        }
        // The bin takes the element, so from here on unreffing the pipeline frees the element too.
        // An element that failed to be made has nothing to free.
        gst_bin_add(GST_BIN(pipeline_), element);
        try {
            for (const auto& [property, value] : spec.properties)
                setProperty(element, property, value);
        } catch (const Error&) {
            gst_object_unref(pipeline_);
            throw;
        }
        // Elements link in list order; the first element is linked to nothing.
        if (previous && !gst_element_link(previous, element)) {
            gst_object_unref(pipeline_);
            throw Error(ErrorCode::InvalidArgument,
                QStringLiteral("GStreamer 组件 %1 与 %2 无法连接")
                    .arg(QString::fromUtf8(GST_ELEMENT_NAME(previous)), QString::fromUtf8(GST_ELEMENT_NAME(element))));
        }
        previous = element;
    }
}

GstPipeline::~GstPipeline()
{
    // Setting NULL first stops streaming before the last reference is dropped.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
}

GstElement* GstPipeline::element(const char* name) const
{
    GstElement* element = gst_bin_get_by_name(GST_BIN(pipeline_), name);
    if (element)
        gst_object_unref(element);  // the pipeline keeps it alive
    return element;
}

}  // namespace rezori
