#pragma once

class DevService;

// The development service's case flow and case documents: the flow
// controller over the seeded stages, stage links, operation manuals and
// templates (add, rename, move, finish, share, delete, apply a template,
// import another case's flow, export the work records), and the document
// actions of the case controller over the seeded document trees (folders,
// uploader groups, whole trees, details, visibility, sharing). Only members
// of a case see or change its flow and documents; anything else answers
// with a refusal ("code" "0" or "result" false) or an empty list.
class CaseFlowRoutes final
{
public:
    static void install(DevService &service);
};
