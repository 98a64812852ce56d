#pragma once

#include "capture/PipelineDescription.h"

#include <gst/gst.h>

namespace rezori {

// A GStreamer pipeline built from element descriptions and linked in order.
// Owns the pipeline: the destructor stops it (which joins its streaming
// threads) and releases it.
class GstPipeline {
public:
    // Throws Error naming the first element GStreamer lacks, or the first
    // pair that cannot be linked.
    explicit GstPipeline(const QList<ElementSpec>& elements);
    ~GstPipeline();

    GstPipeline(const GstPipeline&) = delete;
    GstPipeline& operator=(const GstPipeline&) = delete;

    GstElement* pipeline() const { return pipeline_; }
    // The element of that name; nullptr when there is none.
    GstElement* element(const char* name) const;

    // Sets a property from its text, as gst-launch would; strings are taken
    // as they are, so no text is ever parsed as anything else.
    static void setProperty(GstElement* element, const char* property, const QString& value);

private:
    GstElement* pipeline_ = nullptr;
};

// Initialises GStreamer once per process.
void ensureGstreamer();

}  // namespace rezori
