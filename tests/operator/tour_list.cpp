#include "tour.h"

namespace tour {

void buildRunsTour(Tour& t);

const std::vector<TourEntry>& tours()
{
    static const std::vector<TourEntry> list{
        {"runs", buildRunsTour, 180000},
    };
    return list;
}

} // namespace tour
