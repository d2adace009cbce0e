#pragma once
/// The way to premium from a screen beneath the home screen: the home screen closes every dialog and shows its
/// premium offer with the store's products.

namespace Vorn {

class IPremiumOffer {
public:
    virtual ~IPremiumOffer() = default;
    virtual void ShowPremiumOffer() = 0;
};

}  // namespace Vorn
