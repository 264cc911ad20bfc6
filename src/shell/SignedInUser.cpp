/*
 * Returns every SignedInUser value to its declared start value.
 */
#include "SignedInUser.h"

void SignedInUser::reset()
{
    signInOn = 0;
    key = 0;
    name.clear();
    maySell = mayManageStock = mayViewSummary = mayChangeSettings = mayViewHistory = false;
    position.clear();
}
