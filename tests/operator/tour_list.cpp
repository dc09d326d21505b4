#include "tour.h"

namespace tour {

void buildRunsTour(Tour& t);
void buildOpenFileTour(Tour& t);
void buildOpenFileCommandLineTour(Tour& t);
void buildRecipeKindTour(Tour& t);

const std::vector<TourEntry>& tours()
{
    static const std::vector<TourEntry> list{
        {"runs", buildRunsTour, 180000},
        {"open-file", buildOpenFileTour, 150000},
        {"open-file-cmdline", buildOpenFileCommandLineTour, 90000},
        {"recipe-kind", buildRecipeKindTour, 150000},
    };
    return list;
}

} // namespace tour
