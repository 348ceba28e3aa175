#include "play/partner.h"

#include <cstring>

PartnerBody Partner;

void InitPartner() {
    std::memset(&Partner, 0, sizeof Partner);
}
