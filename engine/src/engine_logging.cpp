/*
 * Defines the logging category that the engine's warnings go under.
 */
#include "engine_logging.h"

Q_LOGGING_CATEGORY(lcEngine, "vorna.engine")
