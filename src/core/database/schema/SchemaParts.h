#pragma once

namespace rezori::schema {

struct Schema;

// Each subsystem's tables and views; programSchema() adds them in this order.
void addExaminationTables(Schema& schema);
void addQueueTables(Schema& schema);
void addTemplateTables(Schema& schema);
void addCaptureTables(Schema& schema);
void addHisTables(Schema& schema);
void addPartTables(Schema& schema);
void addMeasurementTables(Schema& schema);

}  // namespace rezori::schema
