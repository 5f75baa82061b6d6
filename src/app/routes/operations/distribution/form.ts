import { DIST_STATUSES, type Distribution, type NewDistribution } from "@/entities/distribution";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDateTimeKey, localDateTimeKey } from "@/shared/lib/local-date";

export const CONFIRM_FORM_ID = "distribution-confirm-form";

const wholeOrEmpty = (t: string) => t.trim() === "" || (onStepGrid(t, 0) && Number(t) >= 0);
const dateTimeOrEmpty = (t: string) => t === "" || !Number.isNaN(fromLocalDateTimeKey(t).getTime());

export const confirmFormSchema = z
  .object({
    status: z.enum(DIST_STATUSES),
    portionsReceived: z.string().refine(wholeOrEmpty),
    actualDeparture: z.string().refine(dateTimeOrEmpty),
    actualArrival: z.string().refine(dateTimeOrEmpty),
    driverId: z.string(),
    vehicleNumber: z.string(),
    temperatureAtArrival: z.string().refine((t) => t.trim() === "" || (onStepGrid(t, 1) && Number.isFinite(Number(t)))),
    portionsRejected: z.string().refine(wholeOrEmpty),
    packagingIntact: z.enum(["true", "false"]),
    appearanceAcceptable: z.enum(["true", "false"]),
    receivedByName: z.string(),
    receivedByRole: z.string(),
    receivedBySignature: z.string(),
    issueDescription: z.string(),
    notes: z.string(),
  })
  // The incident trail needs the problem in words whenever a delivery is marked as one.
  .superRefine((v, ctx) => {
    if (v.status === "ISSUE" && v.issueDescription.trim() === "") {
      ctx.addIssue({ code: "custom", path: ["issueDescription"], message: "Deskripsi masalah wajib diisi" });
    }
  });

export type ConfirmFormValues = z.infer<typeof confirmFormSchema>;

const text = (v: string | null | undefined) => v ?? "";
const yesNo = (v: boolean | null) => (v === false ? "false" : "true");

/** The form at each opening: the stored delivery, with an arrival of now when none is stored. */
export function confirmDefaults(d: Distribution, now: Date = new Date()): ConfirmFormValues {
  return {
    status: d.status,
    portionsReceived: String(d.portionsReceived ?? d.portionsSent),
    actualDeparture: d.actualDeparture ? localDateTimeKey(d.actualDeparture) : "",
    actualArrival: localDateTimeKey(d.actualArrival ?? now),
    driverId: text(d.driverId),
    vehicleNumber: text(d.vehicleNumber),
    temperatureAtArrival: d.temperatureAtArrival === null ? "" : String(d.temperatureAtArrival),
    portionsRejected: String(d.portionsRejected ?? 0),
    packagingIntact: yesNo(d.packagingIntact),
    appearanceAcceptable: yesNo(d.appearanceAcceptable),
    receivedByName: text(d.receivedByName),
    receivedByRole: d.receivedByRole ?? "Kepala Sekolah",
    receivedBySignature: text(d.receivedBySignature),
    issueDescription: text(d.issueDescription),
    notes: text(d.notes),
  };
}

const dateTimeOf = (t: string): Date | null => (t === "" ? null : fromLocalDateTimeKey(t));

/** The whole delivery written back: the form's fields over the stored record. */
export function buildConfirmedDistribution(
  values: ConfirmFormValues,
  d: Distribution,
  now: Date = new Date(),
): NewDistribution & { createdAt: Date; updatedAt: Date } {
  return {
    ...d,
    status: values.status,
    actualDeparture: dateTimeOf(values.actualDeparture),
    actualArrival: dateTimeOf(values.actualArrival),
    driverId: optionalTextOf(values.driverId),
    vehicleNumber: optionalTextOf(values.vehicleNumber),
    portionsReceived: optionalNumberOf(values.portionsReceived),
    portionsRejected: numberOf(values.portionsRejected),
    temperatureAtArrival: optionalNumberOf(values.temperatureAtArrival),
    packagingIntact: values.packagingIntact === "true",
    appearanceAcceptable: values.appearanceAcceptable === "true",
    receivedByName: optionalTextOf(values.receivedByName),
    receivedByRole: optionalTextOf(values.receivedByRole),
    receivedBySignature: optionalTextOf(values.receivedBySignature),
    issueDescription: optionalTextOf(values.issueDescription),
    notes: optionalTextOf(values.notes),
    updatedAt: now,
  };
}
