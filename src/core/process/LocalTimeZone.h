#pragma once

namespace rezori {

// Makes local-time conversions cheap. With no TZ in the environment glibc
// looks at /etc/localtime again (a stat call) on every conversion, and Qt
// converts for every QDateTime in local time: reading a timestamp column from
// PostgreSQL then costs microseconds a value, more than the query itself on a
// list of a few hundred rows. Unless TZ is set, sets it to ":/etc/localtime",
// the same zone read once (Qt takes that value as the system zone too).
// Call first thing in main, before any other thread starts.
void pinLocalTimeZone();

}  // namespace rezori
