/*
 * Shares one static record, built on the first call.
 */
#include "engine/services/online_services.h"

namespace eng {

OnlineServices& Online() {
  static OnlineServices services;
  return services;
}

}  // namespace eng
