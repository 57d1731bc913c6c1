/*
 * Names the keys of the goods and price records, and turns a Price into text and back through one
 * field list, so ToJson and Parse agree on the keys.
 */
#include "definitions/Goods.h"

#include "core/GlobalInit.h"

void GoodsData::Reflect(engine::FieldList<GoodsData>& f) {
    f("goodsType", &GoodsData::goodsType)("goodsId", &GoodsData::goodsId)("goodsNum",
                                                                          &GoodsData::goodsNum);
}

void PriceInfo::Reflect(engine::FieldList<PriceInfo>& f) {
    f("priceType", &PriceInfo::priceType)("priceNum", &PriceInfo::priceNum);
}

void Price::Reflect(engine::FieldList<Price>& f) {
    f("priceNum", &Price::priceNum)("priceType", &Price::priceType);
}

std::string Price::ToJson() const {
    return engine::ToJson(*this).dump();
}

Price& Price::Parse(std::string_view text) {
    // Text that does not parse leaves the record unchanged, and the caller still gets it back.
    if (auto j = engine::ParseJson(text, "price record")) engine::FromJson(*j, *this, "price");
    return *this;
}
