#include "CardFixtures.h"

#include "carddata/BuiltInFaces.h"

namespace CardFixtures {

const CardBank &builtInBank()
{
    // Never freed: the bank outlives every input, and the process ends without tidying it.
    static const CardBank *bank = [] {
        auto *made = new CardBank;
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            made->setFace(card, BuiltInFaces::face(card));
        return made;
    }();
    return *bank;
}

const CardPassword &password(bool set)
{
    static const CardPassword none;
    static const CardPassword some = [] {
        CardPassword made;
        made.set(QStringLiteral("ABCDE"));
        return made;
    }();
    return set ? some : none;
}

} // namespace CardFixtures
