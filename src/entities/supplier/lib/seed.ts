import type { DbAdapter } from "@/shared/db";
import { DEMO_CITY, DEMO_INCIDENT_NOTE, DEMO_PROVINCE, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertSuppliers, countSuppliers } from "../api/repository";
import type { PaymentMethod, SupplierStatus, SupplierType } from "../model/enums";
import type { NewSupplier } from "../model/types";

interface DemoSupplier {
  id: string;
  name: string;
  type: SupplierType;
  local: boolean;
  km: number;
  leadDays: number;
  terms: string;
  pay: PaymentMethod;
  rating: number;
  orders: number;
  spend: number;
  qcFails: number;
  status: SupplierStatus;
  contact: string;
  phone: string;
  whatsapp: string | null;
  email: string | null;
  address: string;
  products: string[];
}

const SUPPLIERS: DemoSupplier[] = [
  {
    id: "SUP-001",
    name: "Kelompok Tani Hijau Lestari",
    type: "PETANI",
    local: true,
    km: 3.2,
    leadDays: 1,
    terms: "COD",
    pay: "TRANSFER",
    rating: 4.8,
    orders: 24,
    spend: 8_640_000,
    qcFails: 0,
    status: "ACTIVE",
    contact: "Darmawan",
    phone: "0852-6110-0001",
    whatsapp: "0852-6110-0001",
    email: null,
    address: "Jl. Kebun Raya No. 9",
    products: ["bayam", "kangkung", "wortel"],
  },
  {
    id: "SUP-002",
    name: "Peternakan Ayam Berkah",
    type: "PETERNAK",
    local: true,
    km: 5.7,
    leadDays: 1,
    terms: "NET 7",
    pay: "TRANSFER",
    rating: 4.6,
    orders: 18,
    spend: 22_500_000,
    qcFails: 1,
    status: "WATCH_LIST",
    contact: "Iskandar",
    phone: "0852-6110-0002",
    whatsapp: "0852-6110-0002",
    email: null,
    address: "Jl. Lintas Barat Km 4",
    products: ["daging ayam", "paha ayam"],
  },
  {
    id: "SUP-003",
    name: "Peternakan Telur Sinar Pagi",
    type: "PETERNAK",
    local: true,
    km: 4.1,
    leadDays: 1,
    terms: "COD",
    pay: "TRANSFER",
    rating: 4.9,
    orders: 28,
    spend: 16_800_000,
    qcFails: 0,
    status: "ACTIVE",
    contact: "Yusnidar",
    phone: "0852-6110-0003",
    whatsapp: "0852-6110-0003",
    email: null,
    address: "Jl. Teluk Samadua No. 15",
    products: ["telur ayam"],
  },
  {
    id: "SUP-004",
    name: "UMKM Tempe Tahu Bu Aminah",
    type: "UMKM",
    local: true,
    km: 2.3,
    leadDays: 1,
    terms: "COD",
    pay: "CASH",
    rating: 4.7,
    orders: 22,
    spend: 4_400_000,
    qcFails: 0,
    status: "ACTIVE",
    contact: "Aminah",
    phone: "0852-6110-0004",
    whatsapp: "0852-6110-0004",
    email: null,
    address: "Jl. Pasar Lama No. 6",
    products: ["tempe", "tahu"],
  },
  {
    id: "SUP-005",
    name: "CV Sumber Pangan Selatan",
    type: "DISTRIBUTOR",
    local: false,
    km: 6.8,
    leadDays: 2,
    terms: "NET 30",
    pay: "TRANSFER",
    rating: 4.5,
    orders: 14,
    spend: 28_700_000,
    qcFails: 1,
    status: "ACTIVE",
    contact: "Ridwan Hakim",
    phone: "0852-6110-0005",
    whatsapp: null,
    email: "order@sumberpangan-selatan.co.id",
    address: "Jl. Nasional No. 120",
    products: ["beras", "pisang", "gula", "tepung"],
  },
  {
    id: "SUP-006",
    name: "PT Minyak Nusa Distribusi",
    type: "DISTRIBUTOR",
    local: false,
    km: 12.4,
    leadDays: 3,
    terms: "NET 30",
    pay: "TRANSFER",
    rating: 4.3,
    orders: 8,
    spend: 12_000_000,
    qcFails: 1,
    status: "ACTIVE",
    contact: "Hasanuddin",
    phone: "0852-6110-0006",
    whatsapp: null,
    email: null,
    address: "Jl. Industri Kecil No. 2",
    products: ["minyak goreng"],
  },
  {
    id: "SUP-007",
    name: "Kios Bumbu Pasar Inpres",
    type: "PASAR_TRADISIONAL",
    local: false,
    km: 4.9,
    leadDays: 1,
    terms: "COD",
    pay: "CASH",
    rating: 4.0,
    orders: 16,
    spend: 5_600_000,
    qcFails: 2,
    status: "ACTIVE",
    contact: "Marlina",
    phone: "0852-6110-0007",
    whatsapp: null,
    email: null,
    address: "Pasar Inpres Blok C No. 12",
    products: ["bawang merah", "bawang putih", "cabai"],
  },
];

export function demoSuppliers(now: Date): NewSupplier[] {
  return SUPPLIERS.map((s) => ({
    id: s.id,
    name: s.name,
    type: s.type,
    isLocalUMKM: s.local,
    contactPersonName: s.contact,
    contactPhone: s.phone,
    contactEmail: s.email,
    whatsappNumber: s.whatsapp,
    address: s.address,
    city: DEMO_CITY,
    province: DEMO_PROVINCE,
    latitude: null,
    longitude: null,
    distanceFromSppg: s.km,
    bankAccountNumber: null,
    bankName: null,
    taxNumber: null,
    productCategories: JSON.stringify(s.products),
    averageLeadTimeDays: s.leadDays,
    paymentTerms: s.terms,
    preferredPaymentMethod: s.pay,
    rating: s.rating,
    totalOrders: s.orders,
    totalSpend: s.spend,
    qcFailCount: s.qcFails,
    status: s.status,
    notes: s.status === "WATCH_LIST" ? DEMO_INCIDENT_NOTE : null,
    createdAt: now,
    updatedAt: now,
  }));
}

export function seedSuppliersIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countSuppliers(adapter),
    rows: demoSuppliers,
    write: (rows) => bulkUpsertSuppliers(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo suppliers`,
  });
}
