/*
 * Defines the host's logging category, which Qt filter rules address as "vorna.host".
 */
#include "host_logging.h"

Q_LOGGING_CATEGORY(lcHost, "vorna.host")
