/*
 * Lists GStreamer's video encoder factories by long name for the compressor lists, with a stored
 * name put in front when it is absent.
 */
#include "capture/settings/VideoEncoders.h"

#include "capture/gstreamer/GstPipeline.h"

#include <gst/gst.h>

namespace rezori {

QStringList videoEncoderNames()
{
    ensureGstreamer();
    // GST_RANK_NONE as the minimum rank lists factories of every rank.
    GList* factories = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_VIDEO_ENCODER, GST_RANK_NONE);
    QStringList names;
    for (GList* item = factories; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        names.append(QString::fromUtf8(gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_LONGNAME)));
    }
    gst_plugin_feature_list_free(factories);
    // Factories can share a long name, so duplicates are removed before the case-insensitive sort.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList videoEncoderNamesKeeping(const QString& stored)
{
    QStringList names = videoEncoderNames();
    // An empty stored name is never added.
    if (!stored.isEmpty() && !names.contains(stored))
        names.prepend(stored);
    return names;
}

}  // namespace rezori
