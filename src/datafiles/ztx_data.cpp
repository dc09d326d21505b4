#include "datafiles/ztx_data.h"

#include <new>

bool CZTXData::allocate(int valueCount, bool withCalcValues)
{
    if (valueCount < 0)
        return false;
    try {
        values.assign(size_t(valueCount), 0.0f);
        if (withCalcValues)
            calcValues.assign(CalcChannels, 0.0f);
        else
            calcValues.clear();
    } catch (const std::bad_alloc&) {
        values.clear();
        calcValues.clear();
        return false;
    }
    time = 0;
    elapsed.fill(0.0);
    substrate.fill(0);
    lotId.fill(0);
    hostTotalPressure = 0.0f;
    convCoefficient = 0.0f;
    stepId = 0;
    return true;
}

double CZTXData::elapsedOfFileType(int fileType) const
{
    if (fileType < 0 || fileType >= ElapsedKinds)
        fileType = ZtxFileMain;
    return elapsed[size_t(fileType)];
}
