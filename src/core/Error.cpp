/*
 * Encodes the message to UTF-8 once, so what() can return bytes that live as long as the
 * exception; utf8_ is built from message_, so message_ must stay declared before it.
 */
#include "core/Error.h"

#include <utility>

namespace rezori {

Error::Error(ErrorCode code, QString message) : code_(code), message_(std::move(message)), utf8_(message_.toUtf8())
{
}

}  // namespace rezori
