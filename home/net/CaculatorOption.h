#pragma once

#include "home/net/CaculatorNet.h"
#include "network/net/NetworkOption.h"

// The client of the fee calculators' controllers: the dictionaries and
// provinces that fill their choice boxes, and the three calculations. The
// requests carry no user; every value is sent as the widget hands it over.
class CaculatorOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(CaculatorOption)

public:
    explicit CaculatorOption(QObject *parent);

    // isEstate: "1" property is involved, "0" not.
    void calcLawyerFee(const QString &provinceCode, const QString &caseTypeCode, const QString &caseStageCode,
                       const QString &isEstate, const QString &targetAmount);
    void calcLawsuitFee(const QString &caseTypeCode, const QString &isEstate, const QString &targetAmount);
    // Dates "yyyy-MM-dd"; rateType "1" a year, "2" a month, "3" a day.
    void calcInterestFee(const QString &principal, const QString &startDate, const QString &endDate,
                         const QString &rateType, const QString &rate);
    void getDictList(const QString &groupCode);
    void getProvince();

signals:
    void signalLawyerFee(CaculatorNet::LawyerFeeResult reply);
    void signalLawsuitFee(CaculatorNet::LawsuitFeeResult reply);
    void signalInterestFee(CaculatorNet::InterestFeeResult reply);
    // Also for a reply without "list" (empty).
    void signalGetDictList(QVector<CaculatorNet::AllDictionary> reply);
    void signalGetProvince(QVector<CaculatorNet::Province> reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActLawyerFee = 0,
        ActLawsuitFee = 1,
        ActInterestFee = 2,
        ActDictList = 3,
        ActProvince = 4
    };
};
